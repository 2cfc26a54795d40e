#include "registryscanner.h"

#include "filetests/existencememo.h"
#include "core/scanobserver.h"
#include "core/scanpool.h"

namespace
{
// Threads that run the checks beside the walk. The registry's server answers about twice as many
// calls a second to several callers as to one, and the file tests run in parallel; measured on
// the scan benchmark, 4 did better than 2 and 8.
const int kHelperThreads = 4;
}

CRegistryScanner* GetScanner()
{
    static CRegistryScanner theScanner;
    return &theScanner;
}

CRegistryScanner::CRegistryScanner()
    : m_nAreas(0), m_hStopEvent(CreateEventA(NULL, TRUE, FALSE, NULL)), m_bStopRequested(false),
      m_hStartedEvent(CreateEventA(NULL, TRUE, FALSE, NULL)), m_nKeyCount(0), m_nValueCount(0),
      m_pTarget(NULL), m_pObserver(NULL), m_pPool(NULL), m_bScanning(false), m_hWorker(NULL)
{
}

CRegistryScanner::~CRegistryScanner()
{
    // The events, the checkers and the counts must outlive any worker.
    Stop();
    Join();
    CloseHandle(m_hStartedEvent);
    CloseHandle(m_hStopEvent);
}

void CRegistryScanner::SetAreas(UINT nAreas)
{
    if (!m_bScanning)
        m_nAreas = nAreas;
}

void CRegistryScanner::SetObserver(CScanObserver* pObserver)
{
    if (!m_bScanning)
        m_pObserver = pObserver;
}

void CRegistryScanner::Scan(CErrorList* pTarget, BOOL bThreaded)
{
    if (m_bScanning.exchange(true))
        return;
    // The previous worker has made its last call; let it end before this scan is set up.
    Join();
    m_pTarget = pTarget;
    m_nKeyCount = 0;
    m_nValueCount = 0;
    m_bStopRequested = false;
    ResetEvent(m_hStopEvent);

    if (bThreaded) {
        ResetEvent(m_hStartedEvent);
        HANDLE hThread = NULL;
        HANDLE hWait = NULL;
        {
            // Kept for Join as it starts: the worker may end, and another scan begin, before
            // the wait below is over. The wait has its own copy, which no Join closes.
            CSlimLock::CExclusive lock(m_workerLock);
            hThread = BeginWorker();
            if (hThread && !DuplicateHandle(GetCurrentProcess(), hThread, GetCurrentProcess(),
                                            &hWait, SYNCHRONIZE, FALSE, 0))
                hWait = NULL;
            m_hWorker = hThread;
        }
        if (hThread) {
            // The worker sets the started event first thing; waiting on its handle as well means
            // a worker that dies before that cannot leave us waiting for ever.
            HANDLE hWaits[2] = {m_hStartedEvent, hWait};
            WaitForMultipleObjects(hWait ? 2 : 1, hWaits, FALSE, INFINITE);
            if (hWait)
                CloseHandle(hWait);
            return;
        }
        // No worker: the scan still runs, on this thread, with the same notifications.
    }
    ScanThreadProc(this);
}

void CRegistryScanner::Join()
{
    HANDLE hWorker;
    {
        CSlimLock::CExclusive lock(m_workerLock);
        hWorker = m_hWorker;
        m_hWorker = NULL;
    }
    if (hWorker) {
        WaitForSingleObject(hWorker, INFINITE);
        CloseHandle(hWorker);
    }
}

HANDLE CRegistryScanner::BeginWorker()
{
    return AfxBeginWorkerThread(ScanThreadProc, this);
}

void CRegistryScanner::Stop()
{
    m_bStopRequested = true;
    SetEvent(m_hStopEvent);
}

BOOL CRegistryScanner::IsStopRequested()
{
    return m_bStopRequested;
}

const CString& CRegistryScanner::GetCurrentPath()
{
    return m_strCurrentPath;
}

int CRegistryScanner::GetKeyCount()
{
    return m_nKeyCount;
}

int CRegistryScanner::GetValueCount()
{
    return m_nValueCount;
}

void CRegistryScanner::OnKeyVisited(const CString& strKey)
{
    ++m_nKeyCount;
    ReportProgress(strKey);
}

void CRegistryScanner::OnValueVisited(const CString& strKey, const CString& /*strValueName*/)
{
    ++m_nValueCount;
    ReportProgress(strKey);
}

void CRegistryScanner::ReportProgress(const CString& strKey)
{
    // The helpers' walks report too: one at a time, so that the observer reads the path it was
    // told of, and none once a stop is asked for.
    CSlimLock::CExclusive lock(m_progressLock);
    if (m_bStopRequested)
        return;
    m_strCurrentPath = strKey;
    if (m_pObserver)
        m_pObserver->OnProgress();
}

void CRegistryScanner::Notify(UINT nArea, BOOL bBegin)
{
    if (m_pObserver)
        m_pObserver->OnArea(nArea, bBegin);
}

void CRegistryScanner::CheckArea(UINT nArea)
{
    switch (nArea) {
    case AREA_APP_PATHS: m_AppPathChecker.Check(m_pTarget); break;
    case AREA_SHARED_DLLS: m_SharedDllChecker.Check(m_pTarget); break;
    case AREA_HELP_FILES: m_HelpFilesChecker.Check(m_pTarget); break;
    case AREA_UNINSTALL: m_UninstallChecker.Check(m_pTarget); break;
    case AREA_FILE_ASSOC: m_FileAssociationChecker.Check(m_pTarget); break;
    case AREA_SERVICES: m_ServicesChecker.Check(m_pTarget); break;
    case AREA_COM_OBJECTS: m_ComObjectChecker.Check(m_pTarget); break;
    case AREA_STARTUP: m_StartupChecker.Check(m_pTarget); break;
    case AREA_FONTS: m_FontsChecker.Check(m_pTarget); break;
    default: ASSERT(FALSE); break;
    }
}

unsigned __stdcall CRegistryScanner::ScanThreadProc(void* pParam)
{
    CRegistryScanner* pScanner = static_cast<CRegistryScanner*>(pParam);
    {
        // The file tests of this scan, and of no other, share their answers.
        CExistenceMemo Memo;
        SetEvent(pScanner->m_hStartedEvent);
        pScanner->Notify(0, TRUE);
        {
            // Each walk commits its helpers' records before it returns, so an area's end follows
            // its last record; the helpers have ended before the scan's end is announced.
            CScanPool Pool(kHelperThreads, pScanner->m_pTarget, &Memo,
                           &pScanner->m_bStopRequested);
            pScanner->m_pPool = &Pool;
            for (UINT nArea : g_nScanOrder) {
                if (!(pScanner->m_nAreas & nArea))
                    continue;
                pScanner->Notify(nArea, TRUE);
                pScanner->CheckArea(nArea);
                pScanner->Notify(nArea, FALSE);
            }
            pScanner->m_pPool = NULL;
        }
        pScanner->Notify(0, FALSE);
    }
    // The observer was this scan's; progress of walks bound outside a scan reaches nobody.
    {
        CSlimLock::CExclusive lock(pScanner->m_progressLock);
        pScanner->m_pObserver = NULL;
    }
    pScanner->m_bScanning = false;
    return 0;
}
