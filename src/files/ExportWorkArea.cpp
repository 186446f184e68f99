/*
 * Hands each thread its own work area, built on that thread's first call.
 */
#include "files/ExportWorkArea.h"

TExportWorkArea& ExportWorkArea() {
  thread_local TExportWorkArea area;
  return area;
}
