// The JDK's jni.h cut back to what a phone's has: no JNI version after 1.6. The bridge is compiled
// against it as well (bb_jni16_check), so a use of a later version does not build.
#ifndef BB_JNI16_JNI_H
#define BB_JNI16_JNI_H
#include_next <jni.h>
#undef JNI_VERSION_1_8
#undef JNI_VERSION_9
#undef JNI_VERSION_10
#undef JNI_VERSION_19
#undef JNI_VERSION_20
#undef JNI_VERSION_21
#endif
