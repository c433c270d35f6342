# Sourced by the window benchmarks: a private Xvfb on the first free display from
# DISPLAYS (default 150-199), software GL through llvmpipe, and a home, configuration, data
# and cache folder of the run's own in $home. Both are removed when the script exits; a
# script's own clean-up goes in `bench_cleanup`.
home=$(mktemp -d "${TMPDIR:-/tmp}/orvel-nuv-bench-XXXXXX")
xvfb_pid=""
bench_cleanup() { :; }
private_display_cleanup() {
  bench_cleanup
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$home"
}
trap private_display_cleanup EXIT
for display in $(seq ${DISPLAYS:-150 199}); do
  [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ] && continue
  Xvfb ":$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display"
  break
done
if [ -z "$xvfb_pid" ]; then
  echo "no free X display in ${DISPLAYS:-150 199}" >&2
  exit 1
fi
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache"
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY WAYLAND_SOCKET SPDLOG_LEVEL
