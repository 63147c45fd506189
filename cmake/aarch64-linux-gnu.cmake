# Cross-compiles for arm64 (64-bit ARM, as phones have) with Debian's aarch64-linux-gnu-gcc and the
# :arm64 development packages, which Debian's multiarch puts beside the build machine's own
# (/usr/include/aarch64-linux-gnu, /usr/lib/aarch64-linux-gnu): no sysroot is needed.
#
#   cmake -S . -B build/arm64 --toolchain cmake/aarch64-linux-gnu.cmake -DBB_HOST_RESOURCES=build/Resources
#
# Programs built so run on the build machine under qemu-aarch64-static (Debian's qemu-user-static),
# which CMake uses for anything it runs of them. scripts/arm64 drives such a build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the arm64 packages")
find_program(BB_QEMU_AARCH64 qemu-aarch64-static)
if(BB_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BB_QEMU_AARCH64})
endif()
