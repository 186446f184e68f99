#include "files/ExportWorkArea.h"

TExportWorkArea ExportWorkArea;
