/*
 * Defines the version text and a stamp of this file's own compilation.
 */
#include "shell/shell.h"

const char* plix_version_text = "0.1.0";
const char* plix_version_date_text = __DATE__ " " __TIME__;
