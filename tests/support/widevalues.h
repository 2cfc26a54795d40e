// Values that the ANSI calls cannot make or name (outside the code page, NULs inside the name),
// written through WideRegFixture into keys that exist already, such as the Run keys, and deleted
// again at destruction.
#pragma once

#include "widereg.h"

namespace testsupport
{
class WideValueFixture
{
public:
    WideValueFixture() = default;
    ~WideValueFixture();
    WideValueFixture(const WideValueFixture&) = delete;
    WideValueFixture& operator=(const WideValueFixture&) = delete;

    // A value of any type and bytes; the name may hold NULs. The key must exist.
    void Value(HKEY hRoot, const std::string& strKey, const std::wstring& strName, DWORD dwType,
               const std::string& bytes);
    // REG_SZ or REG_EXPAND_SZ text stored with its terminating NUL.
    void Text(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
              const std::wstring& strText, DWORD dwType = REG_SZ);

private:
    struct Made
    {
        HKEY hRoot;
        std::string strKey;
        std::wstring strName;
    };
    WideRegFixture m_wide;
    std::vector<Made> m_made;
};
}
