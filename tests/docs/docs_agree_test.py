#!/usr/bin/env python3
"""The manual pages and the bash completion agree with the programs' --help.

Each program's own help text is the reference: the commands, options, faults
of the virtual camera, settings file fields and exit codes it lists must be
the ones the manual page describes and the completion offers, and the
completion, run in bash with bash-completion, must complete them."""
import argparse
import os
import re
import subprocess
import sys
import unittest

ARGS = None


def run_help(program):
    env = dict(os.environ, HOME="/nonexistent-home", XDG_STATE_HOME="/nonexistent-state")
    done = subprocess.run([program, "--help"], capture_output=True, text=True, env=env, timeout=60)
    if done.returncode != 0:
        raise AssertionError(f"{program} --help: status {done.returncode}: {done.stderr}")
    return done.stdout


def section(text, start, end=None):
    """The lines after the line `start` up to the first line matching `end`
    (a regular expression) or a blank line when `end` is None."""
    lines = text.splitlines()
    begin = next(i for i, line in enumerate(lines) if line.startswith(start)) + 1
    out = []
    for line in lines[begin:]:
        if (end is None and not line.strip()) or (end is not None and re.match(end, line)):
            break
        out.append(line)
    return out


def help_options(lines):
    """Every option named at the start of a help line: "-v, --verbose",
    "--virtual-camera[=FILE]"."""
    found = set()
    for line in lines:
        m = re.match(r"^  ((?:-[\w-]+(?:\[=\w+\])?(?:, )?)+)", line)
        if m:
            found.update(re.sub(r"\[=\w+\]", "", o) for o in m.group(1).split(", "))
    return found


def scd_section(scd, name):
    """The text of the manual page section "# NAME" up to the next one."""
    m = re.search(r"^# " + re.escape(name) + r"\n(.*?)(?=^# |\Z)", scd, re.S | re.M)
    if not m:
        raise AssertionError(f"the manual page has no section {name}")
    return m.group(1)


def scd_items(text):
    """The items of a list section: the bold words that start a line."""
    return set(re.findall(r"^\*([^*\s=]+)\*", text, re.M))


def scd_option_items(text):
    found = set()
    for line in text.splitlines():
        if line.startswith("*-"):
            found.update(re.findall(r"\*(-[\w-]+)\*", line))
    return found


def completion_words(script, variable):
    m = re.search(r'local ' + variable + r'="([^"]*)"', script)
    if not m:
        raise AssertionError(f"the completion has no list {variable}")
    return m.group(1).split()


class CliDocs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.help = run_help(ARGS.cli)
        with open(os.path.join(ARGS.source, "src/cli/velmora-cli.1.scd"), encoding="utf-8") as f:
            cls.scd = f.read()
        with open(os.path.join(ARGS.source, "src/cli/velmora-cli.bash-completion"), encoding="utf-8") as f:
            cls.completion = f.read()
        cls.commands = {line.split()[0] for line in section(cls.help, "Commands:")}
        cls.options = help_options(section(cls.help, "Options:", r"^\S"))
        faults = section(cls.help, "  name[=value][@op:N]", r"^Numbers")
        cls.faults = {}
        for line in faults:
            m = re.match(r"^  (\w+)(=\w+)?\s", line)
            if m:
                cls.faults[m.group(1)] = bool(m.group(2))

    def test_help_lists_what_the_tables_need(self):
        # Guards the parsing above: an empty list would make every
        # comparison below pass.
        self.assertIn("read", self.commands)
        self.assertIn("--virtual-camera", self.options)
        self.assertIn("busy", self.faults)
        self.assertEqual(self.help.count("Faults of the virtual camera"), 1, "a heading twice")

    def test_commands(self):
        self.assertEqual(scd_items(scd_section(self.scd, "COMMANDS")), self.commands)
        self.assertEqual(set(completion_words(self.completion, "commands")), self.commands)

    def test_options(self):
        self.assertEqual(scd_option_items(scd_section(self.scd, "OPTIONS")), self.options)
        offered = {w.rstrip("=") for w in completion_words(self.completion, "options")}
        self.assertEqual(offered, self.options)

    def test_faults_and_whether_they_take_a_value(self):
        section_text = scd_section(self.scd, "FAULTS OF THE VIRTUAL CAMERA")
        in_manual = {m.group(1): bool(m.group(2))
                     for m in re.finditer(r"^\*(\w+)\*(=_\w+_)?$", section_text, re.M)}
        self.assertEqual(in_manual, self.faults)
        offered = {w.rstrip("="): w.endswith("=") for w in completion_words(self.completion, "faults")}
        self.assertEqual(offered, self.faults)

    def test_settings_fields(self):
        lines = section(self.help, "Settings file", r"^  '")
        in_help = set(re.findall(r"\b([a-z][A-Za-z]+)\b(?=[,:]|\s*\(|$)", "\n".join(lines), re.M))
        in_help -= {"wifi", "socialMedia", "streaming"}
        manual = scd_section(self.scd, "SETTINGS FILE")
        in_manual = set(re.findall(r"\*([a-z][A-Za-z]+)\*", manual)) - {
            "wifi", "socialMedia", "streaming", "read", "write"}
        self.assertEqual(in_manual, in_help)
        self.assertIn("ssid", in_help)

    def test_exit_codes(self):
        m = re.search(r"Exit status: (.*?)\n\n", self.help, re.S)
        self.assertIsNotNone(m)
        in_help = set(re.findall(r"\b(\d) ", m.group(1)))
        in_manual = set(re.findall(r"^\*(\d)\*$", scd_section(self.scd, "EXIT STATUS"), re.M))
        self.assertEqual(in_manual, in_help)
        self.assertIn("0", in_help)

    def complete(self, line):
        """What the completion offers for the command line `line` (the cursor
        at its end), as bash-completion runs it."""
        script = r'''
source /usr/share/bash-completion/bash_completion
source "$1"
COMP_LINE=$2
COMP_POINT=${#COMP_LINE}
read -r -a COMP_WORDS <<<"$COMP_LINE"
[[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_velmora_cli velmora-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
printf '%s\n' "${COMPREPLY[@]}"
'''
        path = os.path.join(ARGS.source, "src/cli/velmora-cli.bash-completion")
        done = subprocess.run(["bash", "-c", script, "bash", path, line],
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        return {w for w in done.stdout.splitlines() if w}

    def test_completion_in_bash(self):
        cases = [
            ("velmora-cli ", self.commands),
            ("velmora-cli la", {"last-error"}),
            ("velmora-cli --virtual-camera --show-secrets re", {"read"}),
            ("velmora-cli --device /dev/sdb wr", {"write"}),
            ("velmora-cli --virtual-camera --fault fail wr", {"write"}),
            ("velmora-cli --virtual-camera --fault bu", {"busy="}),
            ("velmora-cli --virtual-camera --fault busy=3,de", {"busy=3,descriptor"}),
            ("velmora-cli --virtual-camera --fault ", {f + "=" if v else f for f, v in self.faults.items()}),
            ("velmora-cli --virt", {"--virtual-camera", "--virtual-camera="}),
            ("velmora-cli read --sh", {"--show-secrets"}),
            ("velmora-cli read ", set()),
            ("velmora-cli --serial VC1 --json ap", {"apply"}),
            ("velmora-cli --virtual-camera --fault 2:busy=1,al", {"2:busy=1,alter="}),
        ]
        for line, expected in cases:
            with self.subTest(line=line):
                self.assertEqual(self.complete(line), expected)


class GuiDocs(unittest.TestCase):
    def test_options(self):
        if not ARGS.gui:
            self.skipTest("built without the desktop program")
        help_text = run_help(ARGS.gui)
        options = help_options(section(help_text, "Options:"))
        self.assertIn("--services", options)
        with open(os.path.join(ARGS.source, "src/app/velmora.1.scd"), encoding="utf-8") as f:
            scd = f.read()
        self.assertEqual(scd_option_items(scd_section(scd, "OPTIONS")), options)


class PackageVersion(unittest.TestCase):
    def test_changelog_carries_the_project_version(self):
        with open(os.path.join(ARGS.source, "CMakeLists.txt"), encoding="utf-8") as f:
            project = re.search(r"^project\(Velmora VERSION ([\d.]+)", f.read(), re.M).group(1)
        with open(os.path.join(ARGS.source, "debian/changelog"), encoding="utf-8") as f:
            changelog = re.match(r"velmora \(([^)]+)\)", f.read()).group(1)
        self.assertEqual(changelog, project)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--cli", required=True)
    parser.add_argument("--gui")
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
