#include "net/datagramsocket.h"
