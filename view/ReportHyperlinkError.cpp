#include "platform/window/MessageBox.h"
#include "view/COrvantoView.h"
#include "view/HyperlinkErrorMessage.h"

void COrvantoView::ReportHyperlinkError(UINT code)
{
    AfxMessageBox(HyperlinkErrorMessage(code), MB_OK, 0);
}
