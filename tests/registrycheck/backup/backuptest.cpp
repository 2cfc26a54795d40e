/*
 * Implements the backup test fixtures. DeniedKey replaces a key's access list with one that grants
 * everyone only the given rights, and sets a null list again when destroyed. UnixPath asks Wine's
 * kernel32 export for a path's Unix form. PrivateTempFolder points TMP and TEMP at its own folder,
 * puts the earlier values back when destroyed, and can wait for a restore file to appear there.
 */
#include "backuptest.h"

#include <gtest/gtest.h>

namespace backuptest
{
DeniedKey::DeniedKey(HKEY hRoot, const std::string& strKey, DWORD dwAllowed) : m_hKey(NULL)
{
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(hRoot, strKey.c_str(), 0, WRITE_DAC | READ_CONTROL, &m_hKey));
    SECURITY_DESCRIPTOR sd;
    // The access list is built in place inside this union, which gives it 256 bytes of room for
    // its header and the one allowed entry.
    union {
        ACL acl;
        BYTE bytes[256];
    } list;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // A list without entries grants nobody anything, which is the whole effect when dwAllowed is
    // zero.
    InitializeAcl(&list.acl, sizeof(list), ACL_REVISION);
    if (dwAllowed != 0) {
        SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
        PSID pEveryone = NULL;
        EXPECT_TRUE(AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0,
                                             &pEveryone));
        EXPECT_TRUE(AddAccessAllowedAce(&list.acl, ACL_REVISION, dwAllowed, pEveryone));
        FreeSid(pEveryone);
    }
    // A present, non-NULL list is applied as is. The destructor passes a NULL list, which means
    // the opposite.
    SetSecurityDescriptorDacl(&sd, TRUE, &list.acl, FALSE);
    EXPECT_EQ(ERROR_SUCCESS, RegSetKeySecurity(m_hKey, DACL_SECURITY_INFORMATION, &sd));
}

DeniedKey::~DeniedKey()
{
    // The owner may still change the access list, so the fixture can remove the key afterwards.
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    // A present but NULL DACL grants everyone full access, so the fixture's later deletion of the
    // key is not refused.
    SetSecurityDescriptorDacl(&sd, TRUE, NULL, FALSE);
    RegSetKeySecurity(m_hKey, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(m_hKey);
}

std::string UnixPath(const std::string& strPath)
{
    // The Wine export takes a wide path and returns a string from the process heap, which the
    // caller frees with HeapFree.
    typedef char*(CDECL * UnixFileNameFunc)(LPCWSTR);
    UnixFileNameFunc pUnixFileName = reinterpret_cast<UnixFileNameFunc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (pUnixFileName == NULL)
        return std::string();
    std::wstring strWide(strPath.begin(), strPath.end());
    char* pszUnix = pUnixFileName(strWide.c_str());
    std::string strUnix = pszUnix ? pszUnix : "";
    HeapFree(GetProcessHeap(), 0, pszUnix);
    return strUnix;
}

namespace
{
std::string GetVariable(const char* pszName)
{
    char szValue[MAX_PATH * 4];
    DWORD dwLength = GetEnvironmentVariableA(pszName, szValue, sizeof(szValue));
    // GetEnvironmentVariableA returns 0 for an unset variable and the needed size, at least the
    // buffer's, when the value does not fit; both give an empty string.
    return dwLength < sizeof(szValue) ? std::string(szValue, dwLength) : std::string();
}
}

PrivateTempFolder::PrivateTempFolder()
    : m_files("restore temp"), m_strOldTmp(GetVariable("TMP")), m_strOldTemp(GetVariable("TEMP"))
{
    // The body runs after every member is built, so both old values were read before they are
    // replaced here.
    SetEnvironmentVariableA("TMP", m_files.Root().c_str());
    SetEnvironmentVariableA("TEMP", m_files.Root().c_str());
}

PrivateTempFolder::~PrivateTempFolder()
{
    SetEnvironmentVariableA("TMP", m_strOldTmp.c_str());
    SetEnvironmentVariableA("TEMP", m_strOldTemp.c_str());
}

std::string PrivateTempFolder::WaitForRestoreFile() const
{
    const std::string strFile = Path() + "\\bmrbkp.reg";
    // 2000 tries of 5 ms make the ten seconds of the header. The path is returned whether or not
    // the file appeared, so callers must check for it themselves.
    for (int i = 0; i < 2000 && !testsupport::FileExists(strFile); ++i)
        Sleep(5);
    return strFile;
}

}
