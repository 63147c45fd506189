#pragma once
// The natives of the bridge as a JVM started by the desktop program finds them: registered with
// the Java classes (the exported names serve a JVM that loads the game as a library).

// Registers the natives of the SDK callback class, the privacy page class and the app's activity
// class. False when there is no VM or a class is missing (logged).
bool registerBridgeNatives();

// Whether nativeSetInitEnvironment kept a class loader.
bool hasBridgeClassLoader();

// Registers the natives of the desktop's notice (org.bootbrawl.desktop.Screen).
bool registerDesktopNotice();
