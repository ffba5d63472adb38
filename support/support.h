// Support library: strings, containers, the settings-file store, safe file replacement and the
// host helpers.
#pragma once

#include "support/easystr.h"
#include "support/dynamic_array.h"
#include "support/easystringlist.h"
#include "support/config_store.h"
#include "support/rle.h"
#include "support/host.h"
#include "support/safe_file.h"
#include "support/dirsearch.h"
#include "support/circular_buffer.h"
#include "support/debug.h"
