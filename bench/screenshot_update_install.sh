#!/usr/bin/env bash
# An update installed as the user meets it, against an https server on 127.0.0.1 that this script starts,
# with a certificate and a signing key of its own shipped beside the program (Orvelle/UpdateServer.pem,
# Orvelle/UpdateKey.pem). The release 1.40 replaces the English string table with one whose Help menu
# names the release, and brings a 2 MB file that the server sends slowly. Screenshots: the offer
# (install-1-offer.png), the progress bar over the main window mid-download (install-2-progress.png),
# the notice after the download (install-3-downloaded.png); the program is quit, the installer runs at
# its end; a second start offers nothing and shows the new Help menu (install-4-installed.png) and the
# About box (install-5-about.png). Without the record of the installed release 1.40 is offered again
# (install-6-offer-again.png) and the program is killed with the question up (install-7-killed.png:
# nothing of it stays); an offer signed by a foreign key is refused with one notice
# (install-8-refused.png). install-log.txt says what the server was asked, what was installed and
# whether any process of the runs is left.
# Usage: bench/screenshot_update_install.sh <folder> [build folder]
# Needs xvfb-run, xdotool, ImageMagick's import, openssl and python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
build=$(cd "${2:-$root/build}" && pwd)
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
mkdir -p "$work/app" "$work/home" "$work/site"
for f in orvelle AutoUpdate Orvelle styles fonts ARQN1.ttf ARQN1-LICENSE.txt; do
    [ -e "$build/$f" ] && cp -r "$build/$f" "$work/app/"
done

# The signing key and the server's certificate, both shipped with the program.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null
openssl pkey -in "$work/key.pem" -pubout -out "$work/app/Orvelle/UpdateKey.pem"
openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 1 -subj /CN=127.0.0.1 \
    -addext subjectAltName=IP:127.0.0.1 -keyout "$work/server-key.pem" -out "$work/app/Orvelle/UpdateServer.pem" \
    2>/dev/null

# The release: the string table with the Help menu's first item naming it, zipped.
sed 's/^'"'"'MI17'"'"' "Orvelle Help"/'"'"'MI17'"'"' "Orvelle Help, release 1.40"/' \
    "$work/app/Orvelle/Strings/English.iqs" > "$work/English.iqs"
grep -q 'release 1.40' "$work/English.iqs"
python3 - "$work" <<'PY'
import random, sys, zipfile
with zipfile.ZipFile(sys.argv[1] + "/site/strings.zip", "w", zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[1] + "/English.iqs", "English.iqs")
random.seed(7)
with zipfile.ZipFile(sys.argv[1] + "/site/big.zip", "w", zipfile.ZIP_STORED) as z:
    z.writestr("big.bin", bytes(random.getrandbits(8) for _ in range(2 << 20)))
PY
(cd "$work" && python3 -c "import zipfile; zipfile.ZipFile('site/big.zip').extract('big.bin', '.')")
strings_size=$(stat -c %s "$work/site/strings.zip")
big_size=$(stat -c %s "$work/site/big.zip")
printf '"Version 1.40" 1.40 { English.iqs strings.zip "Orvelle\\Strings\\English.iqs" %s N big.bin big.zip "Orvelle\\big.bin" %s N } END\n' \
    "$strings_size" "$big_size" > "$work/site/UpdateFile.iqs"
# The signed manifest: the release's version, then per archive its digest, name, file and destination.
{
    printf 'version\t1.40\n'
    printf '%s\tstrings.zip\tEnglish.iqs\tOrvelle/Strings/English.iqs\n' "$(sha256sum "$work/site/strings.zip" | cut -c1-64)"
    printf '%s\tbig.zip\tbig.bin\tOrvelle/big.bin\n' "$(sha256sum "$work/site/big.zip" | cut -c1-64)"
} > "$work/site/UpdateFile.sha256"
openssl pkeyutl -sign -inkey "$work/key.pem" -rawin -in "$work/site/UpdateFile.sha256" \
    -out "$work/site/UpdateFile.sha256.sig"

cat > "$work/serve.py" <<'PY'
import http.server, os, ssl, sys, time
# Archives go slowly (16 KiB every 40 ms), so the bar can be seen moving.
class Logged(http.server.SimpleHTTPRequestHandler):
    def copyfile(self, source, target):
        slow = self.path.endswith(".zip")
        while chunk := source.read(16384):
            target.write(chunk)
            if slow:
                time.sleep(0.04)
    def log_message(self, form, *args):
        with open(sys.argv[3], "a") as log:
            log.write("server: " + (form % args) + "\n")
os.chdir(sys.argv[1])
httpd = http.server.HTTPServer(("127.0.0.1", 0), Logged)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[2] + "/app/Orvelle/UpdateServer.pem", sys.argv[2] + "/server-key.pem")
httpd.socket = context.wrap_socket(httpd.socket, server_side=True)
print(httpd.server_address[1], flush=True)
httpd.serve_forever()
PY
log="$out/install-log.txt"
: > "$log"
python3 "$work/serve.py" "$work/site" "$work" "$log" > "$work/port" &
server=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(cat "$work/port")

# Automatic updates on, the server over https, the language already chosen.
prefs="$work/app/Orvelle/OrvellePreferences.iqu"
python3 - "$prefs" "$port" <<'PY'
import sys
path, port = sys.argv[1], sys.argv[2]
text = open(path, newline="").read()
eol = "\r\n" if "\r\n" in text else "\n"
# The shipped preferences hold 'BAUT' off; the first of a name is the one read.
text = "".join(line for line in text.splitlines(True) if not line.lstrip().startswith(("BAUT ", "UPAT ")))
at = text.rindex("\tDone")
extra = (f"\tBAUT VoBoolPreferenceObj '' 0 BoolValue(1){eol}"
         f"\tUPAT VoPathPreference Path(\"https://127.0.0.1:{port}/\"){eol}"
         f"\tLAND VoBoolPreferenceObj '' 0 BoolValue(1){eol}")
open(path, "w", newline="").write(text[:at] + extra + text[at:])
PY

cat > "$work/run.sh" <<RUN
#!/usr/bin/env bash
set -u
export HOME="$work/home" XDG_DATA_HOME="$work/home/share"
cd "$work/app"
log="$log"
# Waits (at most the seconds given) until a window whose name holds the text is shown.
wait_for() { for _ in \$(seq \$((\$2 * 5))); do xdotool search --onlyvisible --name "\$1" >/dev/null 2>&1 && return 0; sleep 0.2; done; return 1; }
# The message boxes on screen: shown windows lower than 200 pixels (the splash and the main window are
# taller).
boxes() {
    for w in \$(xdotool search --onlyvisible --name . 2>/dev/null); do
        eval \$(xdotool getwindowgeometry --shell "\$w" 2>/dev/null)
        [ "\${HEIGHT:-999}" -lt 200 ] && [ "\${WIDTH:-0}" -gt 100 ] && echo \$w
    done
}
# Waits (at most the seconds given) until a message box shows.
wait_box() { for _ in \$(seq \$((\$1 * 5))); do [ -n "\$(boxes)" ] && return 0; sleep 0.2; done; return 1; }
# Waits until the program has ended by itself, at most 20 s.
wait_end() { for _ in \$(seq 100); do kill -0 \$1 2>/dev/null || return 0; sleep 0.2; done; return 1; }
./orvelle &
pid=\$!
wait_for "Orvelle Update" 40 || echo "no offer shown" >> "\$log"
sleep 1
import -window root "$out/install-1-offer.png"
xdotool key Return
sleep 2.5
import -window root "$out/install-2-progress.png"
sleep 2
wait_box 40 || echo "no notice after the download" >> "\$log"
sleep 1
import -window root "$out/install-3-downloaded.png"
xdotool key Return
sleep 1
wid=\$(xdotool search --onlyvisible --name "^Orvelle" | head -1)
xdotool windowfocus --sync \$wid; xdotool key ctrl+q
wait_end \$pid || { echo "the first run did not end" >> "\$log"; kill -9 \$pid; }
wait \$pid; echo "first run ended with status \$?" >> "\$log"
# The installer was started at the end; it ends by itself.
for _ in \$(seq 50); do pgrep -f "^$work/app/AutoUpdate" >/dev/null || break; sleep 0.2; done
echo "verS after the first run: \$(grep -a 'verS ' Orvelle/OrvellePreferences.iqu | tr -d '\r' | xargs)" >> "\$log"
echo "installed table: \$(grep -a -c 'release 1.40' Orvelle/Strings/English.iqs) line(s) name the release" >> "\$log"
echo "installed big.bin: \$(cmp -s Orvelle/big.bin "$work/big.bin" && echo the signed bytes || echo missing or other bytes)" >> "\$log"
echo "Updates folder after the install: \$(ls -A Orvelle/Catalog/Updates | xargs)" >> "\$log"
echo "record of the release: \$(ls Orvelle/UpdateRelease.* | xargs -n1 basename | xargs)" >> "\$log"

./orvelle &
pid=\$!
sleep 6
# The application window: the widest of the program's (the splash is one too).
wid=
for _ in \$(seq 20); do
    for w in \$(xdotool search --onlyvisible --name Orvelle); do
        eval \$(xdotool getwindowgeometry --shell "\$w")
        [ "\$WIDTH" -ge 800 ] && wid=\$w && break 2
    done
    sleep 0.5
done
wait_for "Orvelle Update" 1 && echo "the second run offered the release again" >> "\$log"
xdotool windowmove --sync \$wid 0 0; sleep 1
eval \$(xdotool getwindowgeometry --shell \$wid)
click() { xdotool mousemove \$((X + \$1)) \$((Y + \$2)); sleep 0.3; xdotool click 1; sleep 0.8; }
click 182 11
import -window root "$out/install-4-installed.png"
click 210 65; sleep 2                               # Help > About
import -window root "$out/install-5-about.png"
click 754 483; sleep 1                              # its OK
xdotool windowfocus --sync \$wid; xdotool key ctrl+q
wait_end \$pid || { echo "the second run did not end" >> "\$log"; kill -9 \$pid; }
wait \$pid; echo "second run ended with status \$?" >> "\$log"
# Every process still working in this copy of the program: the program, its installer, a box of theirs.
left() {
    for d in /proc/[0-9]*; do
        case "\$(readlink \$d/cwd 2>/dev/null)" in "$work"*) ;; *) continue ;; esac
        tr '\0' ' ' < \$d/cmdline 2>/dev/null | grep -E -q "(^|/)(orvelle|AutoUpdate)( |\$)" && echo \${d#/proc/}
    done | xargs
}
echo "processes of the runs left: \$(left | grep . || echo none)" >> "\$log"

# Without the record of the installed release this build's own 1.31 holds, and 1.40 is offered again;
# the program is killed with the question up, and nothing of it may stay on screen.
rm Orvelle/UpdateRelease.sha256 Orvelle/UpdateRelease.sha256.sig
./orvelle &
pid=\$!
wait_for "Orvelle Update" 40 || echo "no offer without the record" >> "\$log"
sleep 1
import -window root "$out/install-6-offer-again.png"
kill -KILL \$pid; wait \$pid 2>/dev/null
sleep 1
import -window root "$out/install-7-killed.png"
echo "after a kill with the question up, processes left: \$(left | grep . || echo none); windows of the offer: \$(xdotool search --name 'Orvelle Update' | wc -l)" >> "\$log"

# The same offer signed by a key that is not the program's: the user is told once, nothing is fetched.
openssl genpkey -algorithm ed25519 -out "$work/foreign.pem" 2>/dev/null
openssl pkeyutl -sign -inkey "$work/foreign.pem" -rawin -in "$work/site/UpdateFile.sha256" \
    -out "$work/site/UpdateFile.sha256.sig"
./orvelle &
pid=\$!
wait_box 40 || echo "no word of the refused offer" >> "\$log"
sleep 1
import -window root "$out/install-8-refused.png"
xdotool key Return; sleep 3
[ -n "\$(boxes)" ] && echo "the refusal was told twice" >> "\$log"
kill -KILL \$pid; wait \$pid 2>/dev/null
echo "verS after the refused offer: \$(grep -a 'verS ' Orvelle/OrvellePreferences.iqu | tr -d '\r' | xargs)" >> "\$log"
RUN
chmod +x "$work/run.sh"
[ -n "${NORUN:-}" ] && { echo "$work"; exit 0; }
timeout 300 xvfb-run -a -s "-screen 0 1600x1000x24" "$work/run.sh"
cat "$log"
echo "screenshots in $out"
