// Registry entries that the ANSI calls cannot make or name: names and texts outside the code
// page, NULs inside names, string data of an odd length, registry links. Made through the wide and
// native calls below keys that a RegFixture made; removed at destruction, so declare this fixture
// after that RegFixture (the ANSI deletion of the parent cannot name such subkeys, and would
// follow a link into its target).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace testsupport
{
class WideRegFixture
{
public:
    WideRegFixture() = default;
    ~WideRegFixture();
    WideRegFixture(const WideRegFixture&) = delete;
    WideRegFixture& operator=(const WideRegFixture&) = delete;

    // A value of any type and bytes; the name may hold NULs. The key must exist.
    void Value(HKEY hRoot, const std::string& strKey, const std::wstring& strName, DWORD dwType,
               const std::string& bytes);
    // REG_SZ text stored with its terminating NUL.
    void Text(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
              const std::wstring& strText);
    // A subkey strKey\strName (and the key itself when missing).
    void Key(HKEY hRoot, const std::string& strKey, const std::wstring& strName);
    // A registry link strKey\strName to hTargetRoot\strTarget.
    void Link(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
              HKEY hTargetRoot, const std::string& strTarget);

private:
    struct Made
    {
        HKEY hRoot;
        std::string strKey;
        std::wstring strName;
        bool bLink;
    };
    std::vector<Made> m_made;
};

// The bytes of a wide text with its terminating NUL, as REG_SZ data.
std::string WideBytes(const std::wstring& strText);
// A value read through the wide calls (its name may hold NULs only through the index: see
// WideValueNames); false when it cannot be read.
bool ReadWideValue(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                   DWORD* pdwType, std::string* pData);
bool WideKeyExists(HKEY hRoot, const std::string& strKey, const std::wstring& strName);
// The value names of a key as the wide calls enumerate them, NULs inside included.
std::vector<std::wstring> WideValueNames(HKEY hRoot, const std::string& strKey);
}
