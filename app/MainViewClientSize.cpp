#include "app/MainViewClientSize.h"

#include "app/Resource.h"
#include "app/ViewStyle.h"
#include "platform/resources/DialogUnits.h"

SIZE MainViewClientSize(FontEngine& fonts)
{
    return DialogChildClientSize(fonts, IDD_ORVANTO2_DIALOG, IDC_PLACEHOLDER, kViewStyle);
}
