/*
 * Routes each added record either to the calling thread's innermost capture for this list, or,
 * under the mutex, into the owned sequence. Captures form a per-thread stack through m_pOuter, so
 * they must end in reverse order of creation.
 */
#include "errorlist.h"

#include "registryerror.h"

#include <algorithm>

namespace
{
// The innermost live capture of this thread; NULL when there is none.
thread_local CErrorList::CCapture* t_pCapture = NULL;
}

CErrorList::CCapture::CCapture(CErrorList& list, std::vector<CRegistryError*>& records)
    : m_list(list), m_records(records), m_pOuter(t_pCapture)
{
    t_pCapture = this;
}

CErrorList::CCapture::~CCapture()
{
    t_pCapture = m_pOuter;
}

CErrorList::CErrorList() = default;

CErrorList::~CErrorList()
{
    Clear();
}

void CErrorList::Add(CRegistryError* pError)
{
    // A captured record gets no owner here, and no lock is taken, since the vector belongs to this
    // thread's capture.
    for (CCapture* pCapture = t_pCapture; pCapture; pCapture = pCapture->m_pOuter) {
        if (&pCapture->m_list == this) {
            pCapture->m_records.push_back(pError);
            return;
        }
    }
    pError->SetOwner(this);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_lstErrors.push_back(pError);
}

BOOL CErrorList::Remove(CRegistryError* pError)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ErrorSequence::iterator it = std::find(m_lstErrors.begin(), m_lstErrors.end(), pError);
    if (it == m_lstErrors.end())
        return FALSE;
    // The owner is cleared first, so the Release below deletes the record instead of calling back
    // into Remove.
    pError->SetOwner(NULL);
    m_lstErrors.erase(it);
    pError->Release();
    return TRUE;
}

void CErrorList::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (CRegistryError* pError : m_lstErrors) {
        pError->SetOwner(NULL);
        pError->Release();
    }
    m_lstErrors.clear();
}

int CErrorList::GetCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return static_cast<int>(m_lstErrors.size());
}
