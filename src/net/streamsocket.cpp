#include "net/streamsocket.h"
