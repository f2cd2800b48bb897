#pragma once
// EventListenerTouchOneByOne lives in EventListener.h.
#include "engine/input/EventListener.h"
