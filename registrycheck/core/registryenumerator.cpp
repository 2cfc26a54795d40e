#include "registryenumerator.h"

#include "registryhandler.h"
#include "scan/registryscanner.h"
#include "scanpool.h"

namespace
{
// Name buffers of every level of a walk, in characters.
const DWORD kNameBufferLength = 1024;
// Enumerate until a call fails.
const DWORD kUnknownCount = 0xFFFFFFFF;

// A name that does not fit the buffer fails its call alone: the entry is passed over and the
// loop goes on, so that one long name cannot hide every entry after it.
BOOL IsNameTooLong(LONG lResult)
{
    return lResult == ERROR_MORE_DATA;
}
}

CRegistryEnumerator::CRegistryEnumerator()
    : m_nMaxDepth(-1), m_nMode(ENUM_KEYS | ENUM_VALUES), m_hRoot(HKEY_LOCAL_MACHINE),
      m_pScanner(NULL)
{
}

CRegistryEnumerator::~CRegistryEnumerator() = default;

void CRegistryEnumerator::SetDepth(int nMaxDepth)
{
    m_nMaxDepth = nMaxDepth;
}

void CRegistryEnumerator::SetFlags(int nMode)
{
    m_nMode = nMode;
}

void CRegistryEnumerator::SetPath(const CString& strPath)
{
    m_strPath = strPath;
}

void CRegistryEnumerator::SetRoot(HKEY hRoot)
{
    m_hRoot = hRoot;
}

void CRegistryEnumerator::SetScanner(CRegistryScanner* pScanner)
{
    m_pScanner = pScanner;
}

void CRegistryEnumerator::Enumerate(CRegistryHandler* pHandler)
{
    CScanPool* pPool = GetPool();
    Walk(m_strPath, 0, pHandler, pPool);
    // The walk's records are in the list before whatever comes next relies on them.
    if (pPool)
        pPool->Drain();
}

CScanPool* CRegistryEnumerator::GetPool() const
{
    return m_pScanner ? m_pScanner->GetPool() : NULL;
}

CString CRegistryEnumerator::GetRootName()
{
    if (m_hRoot == HKEY_LOCAL_MACHINE)
        return "HKLM";
    if (m_hRoot == HKEY_CLASSES_ROOT)
        return "HKCR";
    if (m_hRoot == HKEY_CURRENT_USER)
        return "HKCU";
    return CString();
}

BOOL CRegistryEnumerator::IsStopped() const
{
    return m_pScanner != NULL && m_pScanner->IsStopRequested();
}

void CRegistryEnumerator::Walk(const CString& strKeyPath, int nDepth, CRegistryHandler* pHandler,
                               CScanPool* pPool)
{
    if (IsStopped())
        return;

    HKEY hKey = NULL;
    if (RegOpenKeyExA(m_hRoot, strKeyPath, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    // With the scan's helpers the checks of this key's entries run beside the walk; the key
    // stays open until the last of them has ended.
    CSharedKey* pSharedKey = pPool ? new CSharedKey(hKey) : NULL;

    CString strKeyText;
    if (m_pScanner) {
        strKeyText = GetRootName() + "\\" + strKeyPath;
        m_pScanner->OnKeyVisited(strKeyText);
    }

    // With the counts known each loop stops at its last entry, not at a failing call; a key
    // whose counts cannot be read is enumerated until a call fails.
    DWORD dwSubKeys = kUnknownCount;
    DWORD dwValues = kUnknownCount;
    if (RegQueryInfoKeyA(hKey, NULL, NULL, NULL, &dwSubKeys, NULL, NULL, &dwValues, NULL, NULL,
                         NULL, NULL) != ERROR_SUCCESS)
        dwSubKeys = dwValues = kUnknownCount;

    if (m_nMode & ENUM_VALUES) {
        char szValueName[kNameBufferLength];
        for (DWORD dwIndex = 0; dwIndex < dwValues; ++dwIndex) {
            if (IsStopped())
                break;
            DWORD dwValueName = kNameBufferLength;
            DWORD dwValueType = 0;
            DWORD dwValueSize = 0;
            LONG lResult = RegEnumValueA(hKey, dwIndex, szValueName, &dwValueName, NULL,
                                         &dwValueType, NULL, &dwValueSize);
            if (IsNameTooLong(lResult))
                continue;
            if (lResult != ERROR_SUCCESS)
                break;
            CString strValueName(szValueName, static_cast<int>(dwValueName));
            if (m_pScanner)
                m_pScanner->OnValueVisited(strKeyText, strValueName);
            if (pPool)
                pPool->Submit(pHandler, pSharedKey, strKeyPath, strValueName, TRUE, dwValueType,
                              dwValueSize);
            else
                pHandler->OnValue(hKey, strKeyPath, strValueName, dwValueType, dwValueSize);
        }
    }

    if (m_nMode & ENUM_KEYS) {
        char szKeyName[kNameBufferLength];
        for (DWORD dwIndex = 0; dwIndex < dwSubKeys; ++dwIndex) {
            if (IsStopped())
                break;
            DWORD dwKeyName = kNameBufferLength;
            LONG lResult =
                RegEnumKeyExA(hKey, dwIndex, szKeyName, &dwKeyName, NULL, NULL, NULL, NULL);
            if (IsNameTooLong(lResult))
                continue;
            if (lResult != ERROR_SUCCESS)
                break;
            CString strSubKeyName(szKeyName, static_cast<int>(dwKeyName));
            if (m_pScanner)
                m_pScanner->OnKeyVisited(strKeyText + "\\" + strSubKeyName);
            if (pPool)
                pPool->Submit(pHandler, pSharedKey, strKeyPath, strSubKeyName, FALSE, 0, 0);
            else
                pHandler->OnKey(hKey, strKeyPath, strSubKeyName);
        }
    }

    if (m_nMaxDepth < 0 || nDepth < m_nMaxDepth) {
        char szSubKeyName[kNameBufferLength];
        for (DWORD dwIndex = 0; dwIndex < dwSubKeys; ++dwIndex) {
            if (IsStopped())
                break;
            DWORD dwSubKeyName = kNameBufferLength;
            LONG lResult = RegEnumKeyExA(hKey, dwIndex, szSubKeyName, &dwSubKeyName, NULL, NULL,
                                         NULL, NULL);
            if (IsNameTooLong(lResult))
                continue;
            if (lResult != ERROR_SUCCESS)
                break;
            CString strSubKeyName(szSubKeyName, static_cast<int>(dwSubKeyName));
            // A helper walks each subtree of the first level whole, with its checks; deeper
            // keys are walked by whoever walks their subtree.
            if (pPool)
                pPool->SubmitWalk(this, pHandler, strKeyPath + "\\" + strSubKeyName, nDepth + 1);
            else
                Walk(strKeyPath + "\\" + strSubKeyName, nDepth + 1, pHandler, NULL);
        }
    }

    if (pSharedKey)
        pSharedKey->Release();
    else
        RegCloseKey(hKey);
}
