#include "net/locallistener.h"
