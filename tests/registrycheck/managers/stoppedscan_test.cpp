/*
 * Checks that a registry scan left with its stop request pending neither cuts short the Refresh of
 * the plug-in, start-up and uninstall managers nor gains key or value counts from it. Baselines
 * are taken first, the fixture adds entries in every place the managers list, and the scan is
 * stopped both before and after it runs.
 */
#include "core/errorlist.h"
#include "managers/iepluginmanager.h"
#include "managerfixture.h"
#include "regfixture.h"
#include "scan/registryscanner.h"
#include "managers/startupmanager.h"
#include "managers/uninstallmanager.h"

#include <gtest/gtest.h>

using namespace managertest;
using testsupport::Key;
using testsupport::RegFixture;
using testsupport::Sz;

// The managers' walks belong to no scan: a stop request left over from a stopped scan must not
// shorten them, and they add nothing to the scan's counts.
TEST(ManagersAfterStoppedScan, RefreshListsEverything)
{
    CIEPluginManager plugins;
    CStartupManager startup;
    CUninstallManager uninstall;
    plugins.Refresh();
    startup.Refresh();
    uninstall.Refresh();
    // Counted before the fixture, so the expected growth below is exact.
    size_t nPlugins = plugins.GetEntries().size();
    size_t nStartup = startup.GetEntries().size();
    size_t nUninstall = uninstall.GetEntries().size();

    RegFixture fixture{
        Key(HKEY_LOCAL_MACHINE, std::string(kBhoKey) + "\\{C1EA0000-0000-0000-0000-0000000000B7}"),
        Key(HKEY_LOCAL_MACHINE, std::string(kExtensionsKey) + "\\CwExt Stopped"),
        Sz(HKEY_LOCAL_MACHINE, kToolbarKey, "{C1EA0000-0000-0000-0000-0000000000D7}", ""),
        Sz(HKEY_LOCAL_MACHINE, kRunKey, "CwRun Stopped", "a.exe"),
        Sz(HKEY_CURRENT_USER, kRunKey, "CwRun Stopped", "b.exe"),
        Sz(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\CwApp Stopped", "DisplayName",
           "Stopped"),
        Sz(HKEY_LOCAL_MACHINE, std::string(kUninstallKey) + "\\CwApp Stopped", "UninstallString",
           "u.exe"),
    };

    CRegistryScanner* pScanner = GetScanner();
    CErrorList errors;
    pScanner->SetObserver(NULL);
    pScanner->SetAreas(AREA_STARTUP | AREA_UNINSTALL);
    // Stopping before Scan and again after it leaves the request set when the managers refresh.
    pScanner->Stop();
    pScanner->Scan(&errors, FALSE);
    pScanner->Stop();
    ASSERT_TRUE(pScanner->IsStopRequested());
    int nKeys = pScanner->GetKeyCount();
    int nValues = pScanner->GetValueCount();

    EXPECT_TRUE(plugins.Refresh());
    startup.Refresh();
    EXPECT_TRUE(uninstall.Refresh());
    // One helper object, one extension and one toolbar; the start-up value in both hives gives
    // two.
    EXPECT_EQ(nPlugins + 3, plugins.GetEntries().size());
    EXPECT_EQ(nStartup + 2, startup.GetEntries().size());
    EXPECT_EQ(nUninstall + 1, uninstall.GetEntries().size());

    EXPECT_TRUE(pScanner->IsStopRequested());
    // Unchanged counts show that the managers' walks ran outside the scanner's tallies.
    EXPECT_EQ(nKeys, pScanner->GetKeyCount());
    EXPECT_EQ(nValues, pScanner->GetValueCount());
}
