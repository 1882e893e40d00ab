// A file of the database floor that uses every floor below its own: must compile,
// so that the failures beside it are the fence at work and not a broken probe.
#include "database/Database.h"
#include "editions/Edition.h"
#include "input/Analysis.h"
#include "platform/Platform.h"
#include "script/Glyphs.h"
#include "ui/Widgets.h"
