"""What the picture tests share."""

import contextlib
import os


def make_quietly(main, *argvs):
    """Runs a make_*.py script's main once for each argument list, without the line it prints per picture,
    which would bury the test report."""
    with open(os.devnull, "w") as quiet, contextlib.redirect_stdout(quiet):
        for argv in argvs:
            main(argv)
