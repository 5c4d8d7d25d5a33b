#include "platform/FBHelper.h"

#include "platform/HostCall.h"

bool FBHelper::isLogged() { return HostCall::callBool(HostMethodId::FacebookHelper_isLoggedIn); }
