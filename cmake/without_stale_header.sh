# Runs a compiler command, after deleting the precompiled header that it is about to replace. While the old one is
# there, ccache takes it for the input, and answers with whatever was last built on top of it.
previous=
for argument; do
    case "$previous $argument" in
        "-o "*.gch) rm -f "$argument" ;;
    esac
    previous=$argument
done
exec "$@"
