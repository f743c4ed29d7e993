#include "net/hostlookup.h"
