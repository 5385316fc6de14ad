// The program's entry point.
#include "app/vokaboApp.h"

wxIMPLEMENT_APP(vokaboApp);
