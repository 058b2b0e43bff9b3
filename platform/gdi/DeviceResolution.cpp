#include "platform/gdi/DeviceResolution.h"

#include "platform/gdi/GdiObjects.h"

int SetLogPixelsY(HDC dc, int logPixelsY)
{
    if (!dc || logPixelsY < 0)
        return 0;
    const int previous = dc->logPixelsY;
    dc->logPixelsY = logPixelsY;
    return previous;
}
