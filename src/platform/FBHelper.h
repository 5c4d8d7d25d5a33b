#pragma once
// The social login, asked of the host's FacebookHelper.

class FBHelper {
public:
    // Whether the player is logged in now; false when the host cannot tell. The saved game asks
    // this (through FHelper) before it sends a value to the cloud.
    static bool isLogged();
};
