package com.fernwick.fernwick3.bare;

/** A host class without any of the game's methods. */
public final class CPController {
    private CPController() {}
}
