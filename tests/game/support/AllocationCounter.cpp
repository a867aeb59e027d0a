#include "game/support/CountingNew.h"
