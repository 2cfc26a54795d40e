// The one registry scanner of the program: runs the checkers of the selected areas in the fixed
// scan order on a worker thread, counts what their walks visit and holds the stop request.
#pragma once

#include "afx.h"
#include "checkers/apppaths/apppathchecker.h"
#include "core/areas.h"
#include "core/slimlock.h"
#include "checkers/com/comobjectchecker.h"
#include "checkers/fileassociations/fileassociationchecker.h"
#include "checkers/fonts/fontschecker.h"
#include "checkers/helpfiles/helpfileschecker.h"
#include "checkers/services/serviceschecker.h"
#include "checkers/shareddlls/shareddllchecker.h"
#include "checkers/startup/startupchecker.h"
#include "checkers/uninstall/uninstallchecker.h"

#include <atomic>

class CErrorList;
class CScanObserver;
class CScanPool;

class CRegistryScanner
{
public:
    CRegistryScanner();
    virtual ~CRegistryScanner();

    // The areas and the observer of the next scan. While a scan runs they are its own: setting
    // them then changes nothing. The observer is let go at the end of its scan.
    void SetAreas(UINT nAreas);
    void SetObserver(CScanObserver* pObserver);
    // Starts a scan into pTarget. Threaded: returns once the worker has begun. Unthreaded, or when
    // no worker can be started: runs the whole scan on the calling thread and returns at its end.
    // While another scan runs, returns at once and scans nothing: the two would share the
    // counts, the stop request and the helpers.
    void Scan(CErrorList* pTarget, BOOL bThreaded);
    // Waits until the worker of the last threaded scan has ended, so that nothing the scan was
    // given (the observer, the list) is used any more; at once when none runs.
    void Join();
    BOOL IsScanning() const { return m_bScanning; }
    void Stop();
    BOOL IsStopRequested();

    const CString& GetCurrentPath();
    int GetKeyCount();
    int GetValueCount();

    // The helper threads of the running scan, for its walks; NULL outside a scan.
    CScanPool* GetPool() { return m_pPool; }

    // Progress of the bound walks, on the worker thread and its helpers.
    void OnKeyVisited(const CString& strKey);
    void OnValueVisited(const CString& strKey, const CString& strValueName);

    static unsigned __stdcall ScanThreadProc(void* pParam);

protected:
    // Starts the worker on ScanThreadProc; NULL when it cannot be started.
    virtual HANDLE BeginWorker();

private:
    CRegistryScanner(const CRegistryScanner&) = delete;
    CRegistryScanner& operator=(const CRegistryScanner&) = delete;

    void Notify(UINT nArea, BOOL bBegin);
    void CheckArea(UINT nArea);
    void ReportProgress(const CString& strKey);

    CHelpFilesChecker m_HelpFilesChecker;
    CUninstallChecker m_UninstallChecker;
    CSharedDllChecker m_SharedDllChecker;
    CAppPathChecker m_AppPathChecker;
    CFileAssociationChecker m_FileAssociationChecker;
    CServicesChecker m_ServicesChecker;
    CComObjectChecker m_ComObjectChecker;
    CStartupChecker m_StartupChecker;
    CFontsChecker m_FontsChecker;

    UINT m_nAreas;
    HANDLE m_hStopEvent;
    // Mirrors the stop event for the walks' tests, which are far too many for a wait each.
    std::atomic<bool> m_bStopRequested;
    HANDLE m_hStartedEvent;
    CSlimLock m_progressLock;
    CString m_strCurrentPath;
    std::atomic<int> m_nKeyCount;
    std::atomic<int> m_nValueCount;
    CErrorList* m_pTarget;
    CScanObserver* m_pObserver;
    CScanPool* m_pPool;
    // From an accepted Scan until its worker has made its last call.
    std::atomic<bool> m_bScanning;
    CSlimLock m_workerLock;
    HANDLE m_hWorker;  // the last threaded scan's worker, until joined
};

// The program's one scanner, built at the first call (like the backup manager), so that the
// program decides its place among the static objects.
CRegistryScanner* GetScanner();
