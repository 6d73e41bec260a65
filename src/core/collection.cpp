/*
 * Defines the live-collection counter that each clsCollection constructor raises and destructor
 * lowers.
 */
#include "core/collection.h"

long gInstancesCollection = 0;
