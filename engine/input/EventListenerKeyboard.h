#pragma once
// EventListenerKeyboard lives in EventListener.h.
#include "engine/input/EventListener.h"
