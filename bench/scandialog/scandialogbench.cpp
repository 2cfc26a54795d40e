// Times a full nine-area scan through the scan dialog (from the start of the dialog to its
// "Close", and to its end) against the engine's scan alone in the same run, on the seeded
// registry of the scan benchmark; reports the dialog's peak of pending events and the process's
// memory during each, and how soon a "Stop" clicked with the mouse takes effect.
//
//   bench/run.sh scandialog [scale] [rounds]     scale 1 (default) as the scan benchmark
//
// The seed is the scan benchmark's own: its source is compiled in here with its entry point
// renamed, so that both benchmarks measure the very same registry.
#define main ScanBenchMain
#include "../scan/scanbench.cpp"
#undef main

#include "core/areas.h"
#include "core/errorlist.h"
#include "scan/registryscanner.h"
#include "dialogs/scandialog.h"
#include "gdiobjectcache.h"
#include "pages/scanfixctrlsholder.h"
#include "resource.h"

#include <psapi.h>

#include <atomic>
#include <thread>

namespace
{
CGdiObjectCache theGdiObjectCache(g_GdiObjectTable);
}
CGdiObjectCache* g_pGdiObjectCache = &theGdiObjectCache;

namespace
{
SIZE_T PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters));
    return counters.PagefileUsage;
}

// The most private bytes of the process above those at construction, sampled while it lives.
class PeakSampler
{
public:
    PeakSampler() : m_nBefore(PrivateBytes()), m_nPeak(m_nBefore), m_thread([this] {
        while (!m_bDone) {
            m_nPeak = std::max<SIZE_T>(m_nPeak, PrivateBytes());
            Sleep(10);
        }
    })
    {
    }
    // Ends the sampling; the peak above the start.
    SIZE_T Stop()
    {
        m_bDone = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_nPeak - m_nBefore;
    }
    ~PeakSampler() { Stop(); }

private:
    SIZE_T m_nBefore;
    std::atomic<SIZE_T> m_nPeak;
    std::atomic<bool> m_bDone{false};
    std::thread m_thread;
};

BOOL CALLBACK FindScanDialogProc(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcessId = 0;
    GetWindowThreadProcessId(hWnd, &dwProcessId);
    if (dwProcessId != GetCurrentProcessId() || !IsWindowVisible(hWnd) ||
        !GetDlgItem(hWnd, IDC_SCAN_STATUS))
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = hWnd;
    return FALSE;
}

// The visible scan dialog of this process, NULL while there is none.
HWND FindScanDialog()
{
    HWND hFound = NULL;
    EnumWindows(FindScanDialogProc, reinterpret_cast<LPARAM>(&hFound));
    return hFound;
}

std::string TextOf(HWND hWnd)
{
    char szText[256] = "";
    GetWindowTextA(hWnd, szText, sizeof(szText));
    return szText;
}

// A press and release of the left mouse button on the window, as a user makes it: input, which
// the user-interface thread takes only after its posted messages.
void MouseClick(HWND hWnd)
{
    RECT rc;
    GetWindowRect(hWnd, &rc);
    SetCursorPos((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

struct DialogRun
{
    double dToClose = 0;     // from the dialog's start to "Close" on its button
    double dToEnd = 0;       // to the end of the modal loop
    double dStopTakes = -1;  // from the mouse click on "Stop" to the status "Cancelled"
    int nPeakPending = 0;
    SIZE_T nPeakBytes = 0;   // above the private bytes before the dialog
    int nRecords = 0;
};

// One scan of every area through the dialog on the page; after dStopAfter seconds (when not
// negative) the driver clicks "Stop", then "Close" once the button offers it.
DialogRun ScanThroughDialog(CScanFixCtrlsHolder& page, CErrorList& list, double dStopAfter)
{
    DialogRun run;
    list.Clear();
    PeakSampler sampler;
    std::atomic<bool> bDone(false);
    Clock::time_point start = Clock::now();
    std::thread driver([&] {
        HWND hDialog = NULL;
        bool bStopped = false;
        Clock::time_point stopClicked;
        while (!bDone) {
            if (!hDialog)
                hDialog = FindScanDialog();
            if (hDialog) {
                HWND hButton = GetDlgItem(hDialog, IDCANCEL);
                if (dStopAfter >= 0 && !bStopped && SecondsSince(start) >= dStopAfter) {
                    MouseClick(hButton);
                    stopClicked = Clock::now();
                    bStopped = true;
                }
                if (bStopped && run.dStopTakes < 0 &&
                    TextOf(GetDlgItem(hDialog, IDC_SCAN_STATUS)) == "Cancelled")
                    run.dStopTakes = SecondsSince(stopClicked);
                if (TextOf(hButton) == "Close" && run.dToClose == 0) {
                    run.dToClose = SecondsSince(start);
                    PostMessageA(hButton, BM_CLICK, 0, 0);
                }
            }
            Sleep(10);
        }
    });
    CScanDialog dlg(&list, NULL);
    dlg.SetAreas(AREA_ALL);
    dlg.SetPage(&page);
    dlg.DoModal();
    run.dToEnd = SecondsSince(start);
    bDone = true;
    driver.join();
    run.nPeakBytes = sampler.Stop();
    run.nPeakPending = dlg.GetPeakPendingEvents();
    run.nRecords = list.GetCount();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    double dScale = argc > 1 ? atof(argv[1]) : 1.0;
    if (dScale <= 0)
        dScale = 1.0;
    int nRounds = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    Counts counts = Scaled(dScale);
    Seed seed = BuildSeed(counts);
    Import(seed.strRemove, "scandialogbench-remove.reg");
    Clock::time_point seedStart = Clock::now();
    if (!Import(seed.strWrite, "scandialogbench-seed.reg")) {
        fprintf(stderr, "regedit.exe did not start\n");
        return 1;
    }
    printf("seed at scale %.2f (%d values) imported in %.1f s\n", dScale, seed.nEntries,
           SecondsSince(seedStart));

    AfxInitCommonControls();
    CWnd host;
    host.CreateEx(0, "STATIC", "Scan dialog benchmark", WS_POPUP, 0, 0, 650, 500, NULL, NULL);
    CScanFixCtrlsHolder page;
    CPoint ptOrigin(200, 200);
    page.Create(&host, ptOrigin);
    CErrorList list;

    std::vector<double> engine, toClose, toEnd;
    int nPeakPending = 0;
    SIZE_T nEngineBytes = 0, nDialogBytes = 0;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        PeakSampler sampler;
        ScanResult result = FullScan();
        nEngineBytes = std::max(nEngineBytes, sampler.Stop());
        engine.push_back(result.dSeconds);
        int nEngineRecords = result.nRecords;
        DialogRun run = ScanThroughDialog(page, list, -1);
        toClose.push_back(run.dToClose);
        toEnd.push_back(run.dToEnd);
        nPeakPending = std::max(nPeakPending, run.nPeakPending);
        nDialogBytes = std::max(nDialogBytes, run.nPeakBytes);
        printf("round %d: engine %.2f s (%d records); dialog %.2f s to \"Close\", %.2f s to its "
               "end (%d records), peak %d pending events\n",
               nRound + 1, engine.back(), nEngineRecords, run.dToClose, run.dToEnd,
               run.nRecords, run.nPeakPending);
    }
    double dEngine = Median(engine), dClose = Median(toClose);
    printf("\nmedian of %d rounds: engine %.2f s, dialog %.2f s to \"Close\" (%.2f s to its end)\n",
           nRounds, dEngine, dClose, Median(toEnd));
    printf("dialog / engine: %.3f\n", dClose / dEngine);
    printf("peak pending events: %d; peak private bytes above the start: engine %.1f MB, "
           "dialog %.1f MB\n",
           nPeakPending, nEngineBytes / 1048576.0, nDialogBytes / 1048576.0);

    std::vector<double> stops;
    for (double dAfter : {1.0, dEngine / 2, dEngine * 0.9}) {
        DialogRun run = ScanThroughDialog(page, list, dAfter);
        stops.push_back(run.dStopTakes);
        printf("\"Stop\" clicked %.1f s into the scan: \"Cancelled\" %.3f s later\n", dAfter,
               run.dStopTakes);
    }

    host.DestroyWindow();
    Clock::time_point removeStart = Clock::now();
    Import(seed.strRemove, "scandialogbench-remove.reg");
    printf("seed removed in %.1f s\n", SecondsSince(removeStart));
    return 0;
}
