#pragma once
// The browser has no Java VM: the page's script part (web/services.js) takes the Java part's
// place. This is a Java VM as far as the engine and the bridge can tell: classes and static
// methods are looked up in the script part and called with their arguments converted to script
// values; strings and string arrays are kept here. Natives registered with RegisterNatives and the
// exported natives of the bridge are called back from the script through bb_script_* below.
#include <jni.h>

namespace eng::web {

// The one VM of the page (made on first use).
JavaVM* scriptJavaVM();

}  // namespace eng::web
