// Walks one registry key and, as deep as asked, the keys below it, and hands every value and
// subkey it finds to a handler. A walk bound to a scanner tests that scan's stop request at every
// step and reports what it visits as the scan's progress, and hands the checks of its entries to
// the scan's helper threads (Enumerate returns once they are committed); an unbound walk calls
// its handler itself and always runs to its end.
#pragma once

#include "afx.h"

class CRegistryHandler;
class CRegistryScanner;
class CScanPool;

enum
{
    ENUM_KEYS = 1,
    ENUM_VALUES = 2,
};

class CRegistryEnumerator
{
public:
    CRegistryEnumerator();
    ~CRegistryEnumerator();

    void SetDepth(int nMaxDepth);
    void SetFlags(int nMode);
    void SetPath(const CString& strPath);
    void SetRoot(HKEY hRoot);
    void SetScanner(CRegistryScanner* pScanner);

    void Enumerate(CRegistryHandler* pHandler);

    CString GetRootName();

private:
    BOOL IsStopped() const;
    // The helpers of the bound scan while it runs; NULL otherwise.
    CScanPool* GetPool() const;
    // With pPool, the checks of the key's entries and the walks of its subtrees are handed to
    // it; without, everything runs here.
    void Walk(const CString& strKeyPath, int nDepth, CRegistryHandler* pHandler, CScanPool* pPool);

    friend class CScanPool;

    int m_nMaxDepth;
    int m_nMode;
    CString m_strPath;
    HKEY m_hRoot;
    CRegistryScanner* m_pScanner;
};
