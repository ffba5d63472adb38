// Support library: strings, containers, the settings-file store and the host helpers.
#pragma once

#include "support/easystr.h"
#include "support/dynamic_array.h"
#include "support/easystringlist.h"
#include "support/config_store.h"
#include "support/rle.h"
#include "support/host.h"
#include "support/dirsearch.h"
#include "support/circular_buffer.h"
#include "support/debug.h"
