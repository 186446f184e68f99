#include "files/ExportWorkArea.h"

thread_local TExportWorkArea ExportWorkArea;
