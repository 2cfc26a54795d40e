#include "backuptest.h"

#include <gtest/gtest.h>

namespace backuptest
{
DeniedKey::DeniedKey(HKEY hRoot, const std::string& strKey) : m_hKey(NULL)
{
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyExA(hRoot, strKey.c_str(), 0, WRITE_DAC | READ_CONTROL, &m_hKey));
    SECURITY_DESCRIPTOR sd;
    ACL acl;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    InitializeAcl(&acl, sizeof(acl), ACL_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE);
    EXPECT_EQ(ERROR_SUCCESS, RegSetKeySecurity(m_hKey, DACL_SECURITY_INFORMATION, &sd));
}

DeniedKey::~DeniedKey()
{
    // The owner may still change the access list, so the fixture can remove the key afterwards.
    SECURITY_DESCRIPTOR sd;
    InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION);
    SetSecurityDescriptorDacl(&sd, TRUE, NULL, FALSE);
    RegSetKeySecurity(m_hKey, DACL_SECURITY_INFORMATION, &sd);
    RegCloseKey(m_hKey);
}

namespace
{
std::string GetVariable(const char* pszName)
{
    char szValue[MAX_PATH * 4];
    DWORD dwLength = GetEnvironmentVariableA(pszName, szValue, sizeof(szValue));
    return dwLength < sizeof(szValue) ? std::string(szValue, dwLength) : std::string();
}
}

PrivateTempFolder::PrivateTempFolder()
    : m_files("restore temp"), m_strOldTmp(GetVariable("TMP")), m_strOldTemp(GetVariable("TEMP"))
{
    SetEnvironmentVariableA("TMP", m_files.Root().c_str());
    SetEnvironmentVariableA("TEMP", m_files.Root().c_str());
}

PrivateTempFolder::~PrivateTempFolder()
{
    SetEnvironmentVariableA("TMP", m_strOldTmp.c_str());
    SetEnvironmentVariableA("TEMP", m_strOldTemp.c_str());
}

}
