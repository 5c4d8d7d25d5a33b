package com.fernwick.fernwick3.bare;

/** A host class whose methods have other signatures than the game's. */
public final class GAHelper {
    private GAHelper() {}

    public static void logLevelStart(String level) {}
    public static int clickButton(String name) { return 0; }
}
