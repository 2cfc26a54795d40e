// The answers of the existence tests of one scan. A missing entry runs a dozen lookups or more,
// most of them the very paths that earlier entries asked for (every PATH folder joined with
// "C:\Program" and the like), so a scan asks the file system once per distinct absolute path and
// remembers the answer until it ends. Only absolute paths are remembered: a relative name depends
// on the current folder. Outside a scan nothing is remembered. The scan's helper threads share
// its memo (CServe); a path asked by two of them at once may be asked of the file system twice,
// with the same answer. The lookups made in the native view of a 32-bit program on 64-bit Windows
// (nativefileview.h) have answers of their own: the same path names another file there.
#pragma once

#include "afx.h"
#include "core/slimlock.h"

#include <unordered_map>

class CExistenceMemo
{
public:
    // Starts empty and serves the existence tests of the calling thread until it is destroyed.
    CExistenceMemo();
    ~CExistenceMemo();

    // The memo that serves the calling thread; NULL outside a scan.
    static CExistenceMemo* GetCurrent();

    // While it lives, pMemo (NULL: none) serves the calling thread.
    class CServe
    {
    public:
        explicit CServe(CExistenceMemo* pMemo);
        ~CServe();

    private:
        CServe(const CServe&) = delete;
        CServe& operator=(const CServe&) = delete;

        CExistenceMemo* m_pOuter;
    };

    // The remembered answer for the path in the view (bNativeView: the native one); FALSE when
    // it has not been asked there yet.
    BOOL Find(const CString& strPath, BOOL bNativeView, BOOL* pbExists) const;
    void Remember(const CString& strPath, BOOL bNativeView, BOOL bExists);

    // Drive letter, colon and separator, or two separators (UNC and device paths): a path whose
    // meaning does not hang on the current folder or drive.
    static BOOL IsAbsolute(const CString& strPath);

private:
    CExistenceMemo(const CExistenceMemo&) = delete;
    CExistenceMemo& operator=(const CExistenceMemo&) = delete;

    mutable CSlimLock m_lock;
    std::unordered_map<CString, bool> m_answers[2];  // by view: 0 the process's, 1 native
    CExistenceMemo* m_pOuter;
};
