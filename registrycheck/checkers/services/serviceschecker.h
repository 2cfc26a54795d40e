// Services and drivers: HKLM\SYSTEM\CurrentControlSet\Services, judged by "ImagePath".
#pragma once

class CErrorList;

class CServicesChecker
{
public:
    // Appends a record to pErrors for every invalid entry of the area.
    void Check(CErrorList* pErrors);
};
