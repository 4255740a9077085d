# Sourced by the build scripts: a compiler cache, when one is installed, makes rebuilds in other
# checkouts of the tree cheap. Leaves the CMake arguments that use it in the array launcher.
launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
    # The test programs use precompiled headers, which the cache takes only with these: the
    # header is made just before its users (its time is new), and its macros are the compiler's
    # own check, not the cache's.
    export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
    # Each test file's hit reads its precompiled header (about 190 MB) and the Qt headers again to
    # hash them; with the inode cache each file is hashed once until it changes. A warm build of
    # a new clone took 78 s, 44 s with it.
    export CCACHE_INODECACHE=true
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
