#include "demo/MainView.h"

#include "demo/Resource.h"
#include "platform/resources/DialogUnits.h"

const char kDemoMarkup[] =
    "Very long text (1)<br>"
    "<A HREF=www.debian.org>Debian</a><br>"
    "b<br>c<br>d<br>"
    "Very long text (2)<br>a<br>b<br>c<br>d<br>"
    "Very long text (3)<br>a<br>b<br>c<br>d<br>"
    "Very long text(4)<br>"
    "<A HREF=www.gnu.org>GNU</a><br>"
    "b<br>c<br>d<br>";

SIZE MainViewClientSize(FontEngine& fonts)
{
    return DialogChildClientSize(fonts, IDD_ORVANTO2_DIALOG, IDC_PLACEHOLDER, kViewStyle);
}
