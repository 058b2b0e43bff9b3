#include "demo/MainViewClientSize.h"

#include "demo/Resource.h"
#include "demo/ViewStyle.h"
#include "platform/resources/DialogUnits.h"

SIZE MainViewClientSize(FontEngine& fonts)
{
    return DialogChildClientSize(fonts, IDD_ORVANTO2_DIALOG, IDC_PLACEHOLDER, kViewStyle);
}
