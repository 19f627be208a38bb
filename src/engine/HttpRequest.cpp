/*
 * Hands out new, empty requests as autoreleased objects.
 */
#include "engine/HttpRequest.h"

HttpRequest* HttpRequest::create() { return makeAutoreleased<HttpRequest>(); }
