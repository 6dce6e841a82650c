import os, sys
open(os.path.join(sys.argv[1], 'seed'), 'w').write(
    '# a session\nmove 10 20\nclick left 5 5\ndrag right 1 2 30 40\nkey Enter\nkey Shift+KP7\n'
    'type hello\nmods lshift caps\ndir left fast\nhold 3\ndump x\nclose\nend\n')
