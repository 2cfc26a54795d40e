// The observer of the tests that stop a scan midway.
#pragma once

#include "core/errorlist.h"
#include "scan/registryscanner.h"
#include "core/scanobserver.h"

#include <atomic>

// Stops the scan once the list holds nStopAt records, and counts what comes after.
class StoppingObserver : public CScanObserver
{
public:
    StoppingObserver(CErrorList& list, int nStopAt)
        : m_list(list), m_nStopAt(nStopAt), m_hFinished(CreateEventA(NULL, TRUE, FALSE, NULL))
    {
    }
    ~StoppingObserver() { CloseHandle(m_hFinished); }

    void OnArea(UINT nArea, BOOL bBegin) override
    {
        if (nArea == 0 && !bBegin)
            SetEvent(m_hFinished);
    }
    void OnProgress() override
    {
        if (bStopped) {
            ++nProgressAfterStop;
        } else if (m_list.GetCount() >= m_nStopAt) {
            nRecordsAtStop = m_list.GetCount();
            bStopped = true;
            GetScanner()->Stop();
        }
    }
    bool WaitFinished() { return WaitForSingleObject(m_hFinished, 60000) == WAIT_OBJECT_0; }

    std::atomic<bool> bStopped{false};
    int nProgressAfterStop = 0;
    int nRecordsAtStop = 0;

private:
    CErrorList& m_list;
    int m_nStopAt;
    HANDLE m_hFinished;
};
