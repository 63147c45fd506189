#pragma once
// The natives of the bridge, as the Java classes declare them and as the library exports them
// (JNI_OnLoad registers the same functions).
#include <jni.h>

#include <string>
#include <vector>

struct BridgeNative {
    const char* className;  // "com/vzrk/sdk/base/CallBackInterfaceForPlaso"
    const char* name;
    const char* signature;
    void* function;
    const char* exportName;  // "Java_com_vzrk_sdk_base_CallBackInterfaceForPlaso_nativeShowBanner"
};
const std::vector<BridgeNative>& bridgeNatives();

// Registers the natives of the desktop's notice (org.bootbrawl.desktop.Screen), when the class is
// there. False when it refuses them.
bool registerDesktopNotice(JNIEnv* env);

// The notice the desktop's stand-in ads and videos put over the game (on the main thread).
void showDesktopNotice(const std::string& text);
void hideDesktopNotice();
