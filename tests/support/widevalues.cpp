/*
 * Writes values with any name into keys that already exist and deletes exactly those values at
 * destruction, leaving the keys themselves in place. Value records each entry and then hands it to
 * the member WideRegFixture, which writes it through the native call but records nothing for
 * values, so this class alone undoes them. Deletion goes through NtDeleteValueKey with a counted
 * name.
 */
#include "widevalues.h"

#include <winternl.h>

namespace testsupport
{
namespace
{
typedef LONG(WINAPI* NtDeleteValueKeyProc)(HANDLE, PUNICODE_STRING);
}

WideValueFixture::~WideValueFixture()
{
    // Through the native call: the wide one would cut a name at its first NUL.
    auto pDelete = reinterpret_cast<NtDeleteValueKeyProc>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtDeleteValueKey")));
    for (const Made& made : m_made) {
        HKEY hKey = NULL;
        if (RegOpenKeyExA(made.hRoot, made.strKey.c_str(), 0, KEY_SET_VALUE, &hKey) !=
            ERROR_SUCCESS)
            continue;
        UNICODE_STRING name;
        name.Buffer = const_cast<PWSTR>(made.strName.data());
        name.Length = static_cast<USHORT>(made.strName.size() * sizeof(WCHAR));
        name.MaximumLength = name.Length;
        // The result is ignored, so a value that is already gone, or was never written, is simply
        // passed over.
        pDelete(hKey, &name);
        RegCloseKey(hKey);
    }
}

void WideValueFixture::Value(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                             DWORD dwType, const std::string& bytes)
{
    // Recorded first, so a write that fails is still followed by a delete attempt at destruction.
    m_made.push_back({hRoot, strKey, strName});
    m_wide.Value(hRoot, strKey, strName, dwType, bytes);
}

void WideValueFixture::Text(HKEY hRoot, const std::string& strKey, const std::wstring& strName,
                            const std::wstring& strText, DWORD dwType)
{
    Value(hRoot, strKey, strName, dwType, WideBytes(strText));
}
}
