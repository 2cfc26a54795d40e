/*
 * Records start selected and unowned; releasing an owned one removes it from its list, which then
 * deletes it.
 */
#include "registryerror.h"

#include "errorlist.h"

CRegistryError::CRegistryError() : m_pOwner(NULL), m_bSelected(TRUE)
{
}

CRegistryError::~CRegistryError() = default;

BOOL CRegistryError::GetTarget(CBackupTarget&)
{
    return FALSE;
}

void CRegistryError::Release()
{
    if (m_pOwner)
        m_pOwner->Remove(this);
    else
        delete this;
}
