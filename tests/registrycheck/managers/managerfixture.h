// Shared pieces of the manager tests: the registry locations they write, the stand-in programs
// that record how they were started, and lists compared without what the prefix held before.
#pragma once

#include "afx.h"
#include "filefixture.h"
#include "regfixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace managertest
{
extern const char kBhoKey[];
extern const char kExtensionsKey[];
extern const char kToolbarKey[];
extern const char kRunKey[];
extern const char kUninstallKey[];

inline std::string Str(const CString& str)
{
    return std::string(str.GetString(), str.GetLength());
}

// A copy of a stand-in program (manager_recorder.exe or manager_plugin.dll, built beside the
// test) in a folder whose name holds a space, so that quoting matters; returns its full path.
std::string CopyStandIn(testsupport::FileFixture& files, const std::string& strFileName);

// The record that a stand-in writes when it is started: points CLEARWELL_TEST_RECORD, which the
// started programs inherit, at a file of its own.
class CommandRecord
{
public:
    explicit CommandRecord(testsupport::FileFixture& files);
    ~CommandRecord();
    // The recorded command line; empty when nothing was recorded within 30 seconds.
    std::string Wait() const;

private:
    std::string m_strPath;
};

// The number of actions in the current backup session.
size_t ActionCount();
// Restores the newest action of the current session through regedit.exe and, when that worked,
// lets it go as the restore page does; false when there is none or the restore failed.
bool RestoreNewest();

// A snapshot without the key strPath (relative to the snapshot's root) and all below it.
std::vector<testsupport::RegSnapshotKey> WithoutKey(std::vector<testsupport::RegSnapshotKey> keys,
                                                    const std::string& strPath);
// A snapshot without one value of its root key.
std::vector<testsupport::RegSnapshotKey> WithoutValue(
    std::vector<testsupport::RegSnapshotKey> keys, const std::string& strName);

// The items of strAfter that are not in strBefore, in their order: what a fixture added to keys
// that may already hold entries of the prefix.
template <typename T>
std::vector<T> Added(const std::vector<T>& before, const std::vector<T>& after)
{
    std::vector<T> added;
    for (const T& item : after) {
        if (std::find(before.begin(), before.end(), item) == before.end())
            added.push_back(item);
    }
    return added;
}
}
