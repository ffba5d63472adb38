// Support library: strings, containers, the settings-file store and the host helpers.
#pragma once

#include "support/easystr.h"
#include "support/dynamic_array.h"
#include "support/easystringlist.h"
#include "support/config_store.h"
