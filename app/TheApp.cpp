#include "app/CDemoApp.h"

// The one application object; the platform runs its InitInstance.
CDemoApp theApp;
