/*
 * Calls each of the five manager handlers through the one callback that its own walk never makes,
 * each bound to a fresh manager, and checks that every call counts one assertion failure and adds
 * no entry to any manager's list.
 */
#include "managers/iebhohandler.h"
#include "managers/ieextensionhandler.h"
#include "managers/iepluginmanager.h"
#include "managers/ietoolbarhandler.h"
#include "managers/startupentryhandler.h"
#include "managers/startupmanager.h"
#include "managers/uninstallentryhandler.h"
#include "managers/uninstallmanager.h"

#include <gtest/gtest.h>

// Each handler works in one slot only; a call of the other is a fault of its caller, reported
// and otherwise ignored.
TEST(ManagerHandlers, TheSlotTheirWalkNeverCallsAssertsAndListsNothing)
{
    CIEPluginManager plugins;
    CStartupManager startup;
    CUninstallManager uninstall;
    CIEBhoHandler bho(&plugins);
    CIEExtensionHandler extension(&plugins);
    CIEToolbarHandler toolbar(&plugins);
    CStartupEntryHandler run(&startup);
    CUninstallEntryHandler program(&uninstall);

    long nFailures = AfxGetAssertFailureCount();
    bho.OnValue(HKEY_LOCAL_MACHINE, "Software", "Value", REG_SZ, 2);
    extension.OnValue(HKEY_LOCAL_MACHINE, "Software", "Value", REG_SZ, 2);
    toolbar.OnKey(HKEY_LOCAL_MACHINE, "", "Software");
    run.OnKey(HKEY_LOCAL_MACHINE, "", "Software");
    program.OnValue(HKEY_LOCAL_MACHINE, "Software", "Value", REG_SZ, 2);

    // Exactly five more failures, one for each misdirected call, so a handler that asserted twice
    // or stayed silent shows up here.
    EXPECT_EQ(nFailures + 5, AfxGetAssertFailureCount());
    EXPECT_TRUE(plugins.GetEntries().empty());
    EXPECT_TRUE(startup.GetEntries().empty());
    EXPECT_TRUE(uninstall.GetEntries().empty());
}
