// Stands in for the system's WOW64 calls while it lives: reports the process as running under
// WOW64 or not, and records every turn of the file-system redirection with its thread. 32-bit
// programs cannot run on these machines, so this is how a 32-bit scan on 64-bit Windows is seen.
#pragma once

#include "filetests/nativefileview.h"

#include <windows.h>

#include <mutex>
#include <vector>

class FakeWow64
{
public:
    struct Turn
    {
        bool bOff;  // true: turned off (Disable), false: turned back on (Revert)
        DWORD dwThread;
        PVOID pOldValue;
    };

    FakeWow64(bool bWow64, bool bDisableSucceeds = true)
        : m_bWow64(bWow64), m_bDisableSucceeds(bDisableSucceeds)
    {
        s_pCurrent = this;
        CNativeFileView::SetCalls(&kCalls);
    }
    ~FakeWow64()
    {
        CNativeFileView::SetCalls(NULL);
        s_pCurrent = NULL;
    }
    FakeWow64(const FakeWow64&) = delete;
    FakeWow64& operator=(const FakeWow64&) = delete;

    std::vector<Turn> Turns() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_turns;
    }
    int TimesAsked() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_nAsked;
    }
    // What the turns did not make right: a thread turned off twice, a turn back on that was not
    // off or with another thread's value, a thread still off. Empty when every turn off was
    // turned back on, on its thread, before that thread's next one.
    std::vector<DWORD> UnpairedThreads() const
    {
        std::vector<DWORD> bad;
        std::vector<std::pair<DWORD, PVOID>> off;  // threads turned off now, with their value
        for (const Turn& turn : Turns()) {
            auto it = off.begin();
            while (it != off.end() && it->first != turn.dwThread)
                ++it;
            if (turn.bOff) {
                if (it != off.end())
                    bad.push_back(turn.dwThread);
                else
                    off.push_back({turn.dwThread, turn.pOldValue});
            } else {
                if (it == off.end() || it->second != turn.pOldValue)
                    bad.push_back(turn.dwThread);
                else
                    off.erase(it);
            }
        }
        for (const auto& entry : off)
            bad.push_back(entry.first);
        return bad;
    }

private:
    static BOOL WINAPI IsWow64Process(HANDLE hProcess, PBOOL pbWow64)
    {
        std::lock_guard<std::mutex> lock(s_pCurrent->m_mutex);
        ++s_pCurrent->m_nAsked;
        if (hProcess != GetCurrentProcess())
            return FALSE;
        *pbWow64 = s_pCurrent->m_bWow64 ? TRUE : FALSE;
        return TRUE;
    }
    static BOOL WINAPI Disable(PVOID* ppOldValue)
    {
        std::lock_guard<std::mutex> lock(s_pCurrent->m_mutex);
        if (!s_pCurrent->m_bDisableSucceeds)
            return FALSE;
        // A value of its own per turn, so that a revert with another turn's value shows.
        *ppOldValue = reinterpret_cast<PVOID>(static_cast<ULONG_PTR>(++s_pCurrent->m_nValues));
        s_pCurrent->m_turns.push_back({true, GetCurrentThreadId(), *ppOldValue});
        return TRUE;
    }
    static BOOL WINAPI Revert(PVOID pOldValue)
    {
        std::lock_guard<std::mutex> lock(s_pCurrent->m_mutex);
        s_pCurrent->m_turns.push_back({false, GetCurrentThreadId(), pOldValue});
        return TRUE;
    }

    static constexpr WOW64_FS_CALLS kCalls = {&IsWow64Process, &Disable, &Revert};
    static inline FakeWow64* s_pCurrent = NULL;

    const bool m_bWow64;
    const bool m_bDisableSucceeds;
    mutable std::mutex m_mutex;
    std::vector<Turn> m_turns;
    int m_nAsked = 0;
    ULONG_PTR m_nValues = 0;
};
