/*
 * Describes file association records to the shared area-record code: an extension such as .abc is
 * reported and located as HKCR\.abc.
 */
#include "fileassociationerror.h"

#include "checkers/areakeys.h"
#include "core/areas.h"

namespace
{
const AREA_ERROR_INFO kInfo = {AREA_FILE_ASSOC, HKEY_CLASSES_ROOT, "", FALSE,
                               "%s extension associated with invalid application",
                               "HKCR\\%s"};
}

CFileAssociationError::CFileAssociationError() : CAreaError(&kInfo)
{
}
