#!/usr/bin/env bash
# Screenshots of an update run as the user sees it, against a slow server on 127.0.0.1 that this script
# starts, with a key pair of its own signing the digest file: the question (update-1-question.png), the
# progress bar over the main window mid-download (update-2-progress.png) and the closing notice
# (update-3-done.png). The program runs from a copy of its run-time files with a home of its own.
# Usage: bench/screenshot_update_progress.sh <folder> [build folder]
# Needs xvfb-run, xdotool, ImageMagick's import and openssl.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=$(cd "${2:-$root/build}" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/home" "$work/site"
for f in orvelle AutoUpdate Orvelle styles fonts ARQN1.ttf ARQN1-LICENSE.txt; do
    [ -e "$build/$f" ] && cp -r "$build/$f" "$work/app/"
done

# The offer: one 2 MB archive, the signed manifest and its signature.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
openssl pkey -in "$work/key.pem" -pubout -out "$work/app/Orvelle/UpdateKey.pem"
python3 - "$work/site" <<'PY'
import random, sys, zipfile
random.seed(7)
with zipfile.ZipFile(sys.argv[1] + "/big.zip", "w", zipfile.ZIP_STORED) as z:
    z.writestr("big.bin", bytes(random.getrandbits(8) for _ in range(2 << 20)))
PY
size=$(stat -c %s "$work/site/big.zip")
printf 'v2.0 2.0 { big.bin big.zip big.bin %s N } END\n' "$size" > "$work/site/UpdateFile.iqs"
# The signed manifest: the release's version, then the archive's digest, name, file and destination.
printf 'version\t2.0\n%s\tbig.zip\tbig.bin\tbig.bin\n' "$(sha256sum "$work/site/big.zip" | cut -c1-64)" \
    > "$work/site/UpdateFile.sha256"
openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$work/site/UpdateFile.sha256" \
    -out "$work/site/UpdateFile.sha256.sig"

# A server that sends archives slowly (16 KiB every 40 ms), so the bar can be seen moving.
cat > "$work/serve.py" <<'PY'
import http.server, os, sys, time
class Slow(http.server.SimpleHTTPRequestHandler):
    def copyfile(self, source, target):
        slow = self.path.endswith(".zip")
        while chunk := source.read(16384):
            target.write(chunk)
            if slow:
                time.sleep(0.04)
    def log_message(self, *args):
        pass
os.chdir(sys.argv[1])
httpd = http.server.HTTPServer(("127.0.0.1", 0), Slow)
print(httpd.server_address[1], flush=True)
httpd.serve_forever()
PY
python3 "$work/serve.py" "$work/site" > "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

# Automatic updates on, the server, and the language already chosen.
prefs="$work/app/Orvelle/OrvellePreferences.iqu"
python3 - "$prefs" "$port" <<'PY'
import sys
path, port = sys.argv[1], sys.argv[2]
text = open(path, newline="").read()
eol = "\r\n" if "\r\n" in text else "\n"
at = text.rindex("\tDone")
extra = (f"\tBAUT VoBoolPreferenceObj '' 0 BoolValue(1){eol}"
         f"\tUPAT VoPathPreference Path(\"127.0.0.1:{port}/\"){eol}"
         f"\tLAND VoBoolPreferenceObj '' 0 BoolValue(1){eol}")
open(path, "w", newline="").write(text[:at] + extra + text[at:])
PY

cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -u
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
cd "$work/app"
./orvelle &
pid=\$!
sleep 8
import -window root "$out/update-1-question.png"
# Yes: the box is centred on the 1280 x 1024 screen.
xdotool mousemove 586 419 click 1
sleep 2.5
import -window root "$out/update-2-progress.png"
sleep 7
import -window root "$out/update-3-done.png"
sleep 1
kill -9 \$pid 2>/dev/null
wait \$pid 2>/dev/null
ls "$work/app/Orvelle/Catalog/Updates" > "$out/update-files.txt" 2>&1
RUN
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
echo "screenshots in $out"
